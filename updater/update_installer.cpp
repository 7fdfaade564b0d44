#include "updater/update_installer.h"

#include "platform/atomic_file.h"
#include "platform/http_client.h"
#include "platform/process_start.h"
#include "updater/origin_check.h"
#include "updater/update_list.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace updater {
namespace {

constexpr char kUpdateListName[] = "uplist.html";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RemoveQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace

UpdateInstaller::UpdateInstaller(UpdateSource source, fs::path programFolder, platform::HttpClient& http)
    : source_(std::move(source)), programFolder_(std::move(programFolder)), http_(http) {}

void UpdateInstaller::Install(const InstallProgress& progress) {
    platform::HttpResponse list = http_.get(source_.baseAddress + kUpdateListName, platform::AnswerKind::Feed);
    if (!list.ok())
        return;
    std::vector<std::string> lines = SplitUpdateListLines(list.body);
    progress.listRead(static_cast<int>(lines.size()));
    for (std::size_t number = 1; number < lines.size(); ++number) {
        std::string line = TrimUpdateLine(lines[number]);
        if (line.empty())
            continue;
        std::optional<fs::path> relative = SafeRelativePath(line);
        if (!relative)
            continue;
        std::string fileName = ListedFileName(line);
        progress.fileStarted(static_cast<int>(number), fileName);
        InstallFile(fileName, *relative);
    }
}

void UpdateInstaller::InstallFile(const std::string& fileName, const fs::path& relativePath) {
    const fs::path target = programFolder_ / relativePath;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error)
        return;
    const std::string address = source_.baseAddress + fileName;
    platform::HttpResponse signature = http_.get(address + kSignatureSuffix, platform::AnswerKind::Feed);
    if (!signature.ok())
        return;
    fs::path download = target;
    download += ".download";
    if (!http_.downloadToFile(address, download).ok())
        return;
    if (!SignatureValid(ReadFile(download), signature.body, source_.publicKeyBase64)) {
        RemoveQuietly(download);
        return;
    }
    if (fs::exists(target, error))
        fs::permissions(download, fs::status(target, error).permissions(), error);
    fs::rename(download, target, error);
    if (error) {
        RemoveQuietly(download);
        return;
    }
    platform::WriteFileAtomically(SignatureFileFor(target), signature.body);
}

bool StartCheckedProgram(std::string_view programArgument, const fs::path& programFolder,
                         std::string_view publicKeyBase64) {
    std::optional<fs::path> relative = SafeRelativePath(programArgument);
    if (!relative)
        return false;
    const fs::path program = programFolder / *relative;
    if (!InstalledFileSignatureValid(program, publicKeyBase64))
        return false;
    // A program that came new with this update arrives without the execute bit.
    std::error_code ignored;
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add, ignored);
    return platform::StartProcess(program, {}, programFolder);
}

} // namespace updater
