/*
 * Runs one update from the fetched list to the committed files, and starts the program afterwards.
 * Install builds a fresh Run for each call. The Run checks the key and the installed manifest,
 * opens the working folder, then fetches the list and the offered manifest and matches them. It
 * then retires files that stand where folders must go, and downloads and checks each listed file
 * into its staged place. Last, it stages the manifest and signature and commits everything. Each
 * step returns at its first failure.
 */
#include "updater/update_installer.h"

#include "platform/atomic_file.h"
#include "platform/data_file.h"
#include "platform/net/http_client.h"
#include "platform/process_start.h"
#include "updater/files_in_the_way.h"
#include "updater/folder_containment.h"
#include "updater/installed_release.h"
#include "updater/listed_files.h"
#include "updater/offered_release.h"
#include "updater/origin_check.h"
#include "updater/program_names.h"
#include "updater/release_manifest.h"
#include "updater/staged_replacement.h"
#include "updater/update_list.h"

#include <set>

namespace fs = std::filesystem;

namespace updater {
namespace {

constexpr char kUpdateListName[] = "uplist.html";
// The two programs of the folder; every other file a release adds is data.
constexpr const char* kProgramFiles[] = {kMainProgramFile, kUpdaterFile};

// Gives execute bits only to the programs. A relative path equal to either program name gives
// 0755, while "data/x.bin" gives 0644.
fs::perms NewFileMode(const fs::path& relative) {
    for (const char* program : kProgramFiles) {
        if (relative == program)
            return fs::perms(0755);
    }
    return fs::perms(0644);
}

// A regular file with the bytes the installed manifest gives it.
FileIdentity InstalledIdentity(const ManifestEntry& entry) {
    // Retired files must still match this identity. A file that changed since the installed
    // release is then not the one expected, and the commit fails rather than remove it.
    return {'f', entry.size, entry.sha256};
}

} // namespace

// One installation: the verified manifest and the files staged so far.
class UpdateInstaller::Run {
  public:
    // Members are initialized in declaration order, so owner_ comes before staged_. A Run lasts
    // only one Install call, so its StagedReplacement clears unplaced staged files when that call
    // returns, whatever the outcome.
    explicit Run(UpdateInstaller& owner) : owner_(owner), staged_(owner.programFolder_) {}

    std::optional<UpdateFailure> install(const InstallProgress& progress) {
        if (!PublicKeyWellFormed(owner_.source_.publicKeyBase64))
            return FailureOf(UpdateFailureKind::NoPublicKey);
        const std::optional<ReleaseManifest> installed =
            VerifiedInstalledManifest(owner_.programFolder_, owner_.source_.publicKeyBase64);
        if (!installed)
            return FailureOf(UpdateFailureKind::InstalledReleaseNotVerified);
        if (std::string problem = staged_.open(); !problem.empty())
            return UpdateFailure{UpdateFailureKind::WorkFolderRefused, {}, problem, false};
        platform::HttpResponse list = owner_.http_.get(
            FileAddress(owner_.source_.baseAddress, kUpdateListName), platform::AnswerKind::Feed);
        if (!list.ok())
            return FailureOf(UpdateFailureKind::ServerUnreachable);
        // A list with no line at all gives build 0 here. That value goes to the offered-release
        // checks together with the installed release number.
        if (std::optional<UpdateFailure> failure =
                readManifest(ListedBuild(list.body).value_or(0), installed->release))
            return failure;
        const ListReading listed = ReadListAgainstManifest(list.body, manifest_, owner_.programFolder_);
        if (listed.failure)
            return listed.failure;
        // FindFilesInTheWay fills this with installed files that stand where the release needs a
        // folder. Each one is retired with its installed identity before any download, so the
        // commit removes them together with placing the new files.
        std::set<fs::path> going;
        if (std::optional<UpdateFailure> failure =
                FindFilesInTheWay(listed.files, *installed, owner_.programFolder_, going))
            return failure;
        for (const fs::path& file : going)
            staged_.retire(file, InstalledIdentity(*installed->find(file)));
        progress.listRead(listed.lineCount);
        for (const ListedFile& file : listed.files) {
            if (std::optional<UpdateFailure> failure = stage(file, progress))
                return failure;
        }
        return commit();
    }

  private:
    std::optional<UpdateFailure> readManifest(int listBuild, int installedRelease) {
        OfferedRelease offered =
            FetchOfferedRelease(owner_.http_, owner_.source_.baseAddress, owner_.source_.publicKeyBase64);
        if (offered.failure)
            return FailureOf(*offered.failure);
        if (std::optional<UpdateFailure> failure =
                CheckOfferedRelease(offered.manifest, listBuild, installedRelease))
            return failure;
        manifest_ = std::move(offered.manifest);
        manifestText_ = std::move(offered.text);
        manifestSignature_ = std::move(offered.signature);
        return std::nullopt;
    }

    std::optional<UpdateFailure> stage(const ListedFile& file, const InstallProgress& progress) {
        progress.fileStarted(file.lineNumber, file.fileName);
        const ManifestEntry& entry = *manifest_.find(file.relative);
        // add picks the staged path and its mode. The download is capped at the manifest's size,
        // and the bytes are then read back from disk, so the check covers exactly what the commit
        // will move.
        const fs::path staged = staged_.add(file.relative, NewFileMode(file.relative));
        if (!owner_.http_
                 .downloadToFile(FileAddress(owner_.source_.baseAddress, file.fileName), staged, entry.size)
                 .ok())
            return FailureOf(UpdateFailureKind::DownloadFailed, file.fileName);
        std::optional<std::string> bytes = platform::ReadWholeFile(staged);
        if (!bytes || !BytesMatch(entry, *bytes))
            return FailureOf(UpdateFailureKind::FileDiffers, file.fileName);
        return std::nullopt;
    }

    // The manifest goes in last of all, so that it records the release only together with its files.
    std::optional<UpdateFailure> commit() {
        // Both are added after every listed file. The commit goes in the order added, so it puts
        // them in place last. Each pair binds a name to a pointer into this Run's own text.
        for (auto [name, bytes] : {std::pair{kManifestName, &manifestText_},
                                   std::pair{kManifestSignatureName, &manifestSignature_}}) {
            if (!platform::WriteFileAtomically(staged_.add(name, NewFileMode(name)), *bytes))
                return FailureOf(UpdateFailureKind::FileNotReplaced, name);
        }
        std::optional<CommitFailure> failed = staged_.commit();
        if (!failed)
            return std::nullopt;
        // A sync failure carries the folder path as its reason and no file name. A replace failure
        // carries only the last component, so data/x.bin becomes x.bin.
        UpdateFailure failure =
            failed->cause == CommitFailure::Cause::NotSynced
                ? UpdateFailure{UpdateFailureKind::FolderNotSynced, {}, failed->path.string(), false}
                : *FailureOf(UpdateFailureKind::FileNotReplaced, failed->path.filename().string());
        failure.undoLeftForNextStart = !failed->undone;
        return failure;
    }

    UpdateInstaller& owner_;
    ReleaseManifest manifest_;
    std::string manifestText_;
    std::string manifestSignature_;
    StagedReplacement staged_;
};

UpdateInstaller::UpdateInstaller(UpdateSource source, fs::path programFolder, platform::HttpClient& http)
    : source_(std::move(source)), programFolder_(std::move(programFolder)), http_(http) {}

std::optional<UpdateFailure> UpdateInstaller::Install(const InstallProgress& progress) {
    return Run(*this).install(progress);
}

// Short-circuits in order. The path must stay inside the folder, then the installed file must be
// the released one, and only then is the process started.
bool StartCheckedProgram(std::string_view programArgument, const fs::path& programFolder,
                         std::string_view publicKeyBase64) {
    std::optional<fs::path> relative = SafeRelativePath(programArgument);
    return relative && InstalledFileIsReleased(programFolder, *relative, publicKeyBase64) &&
           platform::StartProcess(programFolder / *relative, {}, programFolder);
}

// Unlike StartCheckedProgram, there is no manifest check here. Only the relative path and its
// resolving inside the folder are checked.
bool StartInstalledProgram(std::string_view programArgument, const fs::path& programFolder) {
    std::optional<fs::path> relative = SafeRelativePath(programArgument);
    return relative && ResolvesInsideFolder(programFolder, *relative) &&
           platform::StartProcess(programFolder / *relative, {}, programFolder);
}

} // namespace updater
