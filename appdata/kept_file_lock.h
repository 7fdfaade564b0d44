#pragma once

#include <QString>

#include <filesystem>
#include <initializer_list>

class QWidget;

// Controls of a file that the start kept unwritten (it could not be read): nothing the user does there
// can reach the file in this session, so the controls refuse it instead of dropping it at the close.
namespace appdata {

// "<file> を読み込めなかったため (<reason>)、次に起動するまで変更できません。…"; "" when the file was
// not kept.
QString KeptFileReason(const std::filesystem::path& file);

// When the file was kept: text boxes become read-only and every other control disabled for good (what
// enables it later, a run's end say, is undone), each with the reason as its tooltip. True when kept.
bool LockForKeptFile(const std::filesystem::path& file, std::initializer_list<QWidget*> controls);

} // namespace appdata
