#include "platform/data_file.h"
#include "updater/origin_check.h"
#include "updater/release_manifest.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

QString RunTool(const QString& program, const QStringList& arguments, int* exitCode) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A new Ed25519 private key in the folder, as the maker makes one.
QString MakeKey(const fs::path& base) {
    fs::create_directories(base);
    const QString key = QString::fromStdString((base / "key.pem").string());
    int exitCode = 0;
    RunTool(QStringLiteral("openssl"),
            {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
             QStringLiteral("-out"), key},
            &exitCode);
    EXPECT_EQ(exitCode, 0);
    return key;
}

const QString kScript = QStringLiteral(QUORVEL_SOURCE_DIR "/tools/sign_release.sh");

// The tool fails on the folder and writes nothing into it.
void ExpectRefused(const QString& key, const fs::path& release) {
    int exitCode = 0;
    RunTool(QStringLiteral("bash"), {kScript, key, QStringLiteral("275"), QString::fromStdString(release.string())},
            &exitCode);
    EXPECT_NE(exitCode, 0);
    EXPECT_FALSE(fs::exists(release / "release.manifest"));
    EXPECT_FALSE(fs::exists(release / "release.manifest.sig"));
}

} // namespace

TEST(SignRelease, WritesASignedManifestOfEveryReleaseFile) {
    const TempFolder temp;
    const fs::path base = temp.path();
    const fs::path release = base / "release";
    WriteFile(release / "Brevolt", "updater");
    WriteFile(release / "Quorvel", "program");
    WriteFile(release / "etc" / "news list.dat", "news");
    WriteFile(release / "uplist.html", "275\r\n.\\Quorvel\r\n");
    const QString key = MakeKey(base);
    int exitCode = 0;
    const QString output =
        RunTool(QStringLiteral("bash"),
                {kScript, key, QStringLiteral("275"), QString::fromStdString(release.string())}, &exitCode);
    ASSERT_EQ(exitCode, 0);
    const QString prefix = QStringLiteral("UPDATE_PUBLIC_KEY=");
    ASSERT_TRUE(output.startsWith(prefix)) << output.toStdString();
    const std::string publicKey = output.mid(prefix.size()).trimmed().toStdString();

    std::optional<std::string> text = platform::ReadWholeFile(release / "release.manifest");
    std::optional<std::string> signature = platform::ReadWholeFile(release / "release.manifest.sig");
    ASSERT_TRUE(text && signature);
    EXPECT_TRUE(updater::SignatureValid(*text, *signature, publicKey));
    std::optional<updater::ReleaseManifest> manifest = updater::ParseReleaseManifest(*text);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->release, 275);
    ASSERT_EQ(manifest->files.size(), 3u);
    EXPECT_EQ(manifest->files[0].path, "Brevolt");
    EXPECT_TRUE(updater::BytesMatch(manifest->files[0], "updater"));
    EXPECT_EQ(manifest->files[1].path, "Quorvel");
    EXPECT_TRUE(updater::BytesMatch(manifest->files[1], "program"));
    EXPECT_EQ(manifest->files[2].path, "etc/news list.dat");
    EXPECT_TRUE(updater::BytesMatch(manifest->files[2], "news"));

    // Signing again leaves the manifest's own files out of it.
    RunTool(QStringLiteral("bash"),
            {kScript, key, QStringLiteral("276"), QString::fromStdString(release.string())}, &exitCode);
    ASSERT_EQ(exitCode, 0);
    manifest = updater::ParseReleaseManifest(*platform::ReadWholeFile(release / "release.manifest"));
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->release, 276);
    EXPECT_EQ(manifest->files.size(), 3u);

    RunTool(QStringLiteral("bash"),
            {kScript, key, QStringLiteral("0"), QString::fromStdString(release.string())}, &exitCode);
    EXPECT_NE(exitCode, 0);
}

// The updater refuses a release without both programs, with a name of its own work, or with files
// whose names collide where letter case does not count; the server cannot hold two files of one name
// in two folders, nor one named as the list or the manifest. Such a folder is not signed at all.
TEST(SignRelease, RefusesAFolderTheUpdaterWouldRefuse) {
    const TempFolder temp;
    const fs::path base = temp.path();
    const QString key = MakeKey(base);
    const std::vector<std::vector<std::string>> folders = {
        {"etc/newslist.dat"},
        {"Quorvel", "etc/newslist.dat"},
        {"Brevolt"},
        {"bin/Quorvel", "bin/Brevolt"},
        {"Quorvel", "Brevolt", "update.journal"},
        {"Quorvel", "Brevolt", ".update-work/new-0"},
        {"Quorvel", "Brevolt", ".EX_Quorvel.lock"},
        {"Quorvel", "Brevolt", ".EX_Brevolt.lock"},
        {"Quorvel", "Brevolt", "quorvel"},
        {"Quorvel", "Brevolt", "etc/Added.dat", "etc/added.dat"},
        {"Quorvel", "Brevolt", "NewDir/new.dat", "newdir"},
        {"Quorvel", "Brevolt", "newdir/sub/new.dat", "newDir/Sub"},
        // The server holds the files of a release by their names alone.
        {"Quorvel", "Brevolt", "etc/news.dat", "data/news.dat"},
        {"Quorvel", "Brevolt", "etc/News.dat", "data/news.dat"},
        {"Quorvel", "Brevolt", "skins/Brevolt"},
        {"Quorvel", "Brevolt", "etc/uplist.html"},
        {"Quorvel", "Brevolt", "etc/release.manifest.sig"},
        // A list line loses the blanks and control characters at its ends, ends at a CR, and takes
        // "\\" for a folder and ":" for a drive: such a file could never be listed as signed.
        {"Quorvel", "Brevolt", " lead.dat"},
        {"Quorvel", "Brevolt", "etc/trail.dat "},
        {"Quorvel", "Brevolt", "etc/tab.dat\t"},
        {"Quorvel", "Brevolt", "etc/c\rr.dat"},
        {"Quorvel", "Brevolt", "etc/back\\slash.dat"},
        {"Quorvel", "Brevolt", "etc/dr:ive.dat"},
        {"Quorvel", "Brevolt", "etc/new\nline.dat"},
    };
    for (const std::vector<std::string>& files : folders) {
        const fs::path release = base / "release";
        fs::remove_all(release);
        std::string names;
        for (const std::string& file : files) {
            WriteFile(release / file, file);
            names += file + " ";
        }
        SCOPED_TRACE(names);
        ExpectRefused(key, release);
    }
}

// The updater installs regular files only: a symbolic link in the release folder would be left out of
// the manifest, so that a list naming it could never be installed, nor the release be whole without.
TEST(SignRelease, RefusesAFolderHoldingALink) {
    const TempFolder temp;
    const fs::path base = temp.path();
    for (const char* program : {"Brevolt", "Quorvel"})
        WriteFile(base / "release" / program, program);
    fs::create_symlink("Quorvel", base / "release" / "Quorvel-link");
    ExpectRefused(MakeKey(base), base / "release");
}
