#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <fstream>

// A program folder whose outside services point at a closed local port: a start reaches nothing else.
inline void PrepareProgramFolder(const std::filesystem::path& program) {
    std::filesystem::create_directories(program / "etc");
    std::ofstream(program / "etc" / "config.ini", std::ios::binary)
        << "[SERVICES]\r\nMAKER_SERVER=http://127.0.0.1:9\r\n";
}

// Starts the real program offscreen with a program folder, a user folder and a runtime folder of the
// test's own, and the variables of `extra` on top; its standard error goes to the test's unless the
// test reads it (`errors` QProcess::SeparateChannels).
inline void StartProgramIn(QProcess& process, const std::filesystem::path& program,
                           const std::filesystem::path& config, const std::filesystem::path& runtime,
                           const QProcessEnvironment& extra = {},
                           QProcess::ProcessChannelMode errors = QProcess::ForwardedErrorChannel) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    env.insert(QStringLiteral("QUORVEL_PROGRAM_DIR"), QString::fromStdString(program.string()));
    env.insert(QStringLiteral("QUORVEL_CONFIG_DIR"), QString::fromStdString(config.string()));
    env.insert(QStringLiteral("QUORVEL_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(errors);
    process.start(QStringLiteral(QUORVEL_EXECUTABLE), QStringList());
}
