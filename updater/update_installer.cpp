#include "updater/update_installer.h"

#include "platform/atomic_file.h"
#include "platform/data_file.h"
#include "platform/http_client.h"
#include "platform/process_start.h"
#include "updater/folder_containment.h"
#include "updater/installed_release.h"
#include "updater/origin_check.h"
#include "updater/release_manifest.h"
#include "updater/staged_replacement.h"
#include "updater/update_list.h"

#include <set>

namespace fs = std::filesystem;

namespace updater {
namespace {

constexpr char kUpdateListName[] = "uplist.html";

fs::path StagedFileFor(const fs::path& target) {
    fs::path staged = target;
    staged += ".download";
    return staged;
}

std::optional<UpdateFailure> Fail(UpdateFailureKind kind, std::string fileName = {}) {
    return UpdateFailure{kind, std::move(fileName)};
}

} // namespace

// One installation: the verified manifest and the files staged so far.
class UpdateInstaller::Run {
public:
    explicit Run(UpdateInstaller& owner) : owner_(owner) {}

    std::optional<UpdateFailure> install(const InstallProgress& progress) {
        if (!PublicKeyWellFormed(owner_.source_.publicKeyBase64))
            return Fail(UpdateFailureKind::NoPublicKey);
        platform::HttpResponse list = get(kUpdateListName);
        if (!list.ok())
            return Fail(UpdateFailureKind::ServerUnreachable);
        if (std::optional<UpdateFailure> failure = readManifest())
            return failure;
        std::vector<std::string> lines = SplitUpdateListLines(list.body);
        progress.listRead(static_cast<int>(lines.size()));
        for (std::size_t number = 1; number < lines.size(); ++number) {
            if (std::optional<UpdateFailure> failure = stageLine(TrimUpdateLine(lines[number]), number, progress))
                return failure;
        }
        return commit();
    }

private:
    platform::HttpResponse get(const std::string& fileName) {
        return owner_.http_.get(FileAddress(owner_.source_.baseAddress, fileName), platform::AnswerKind::Feed);
    }

    std::optional<UpdateFailure> readManifest() {
        platform::HttpResponse text = get(kManifestName);
        platform::HttpResponse signature = get(kManifestSignatureName);
        if (!text.ok() || !signature.ok())
            return Fail(UpdateFailureKind::ServerUnreachable);
        if (!SignatureValid(text.body, signature.body, owner_.source_.publicKeyBase64))
            return Fail(UpdateFailureKind::ReleaseNotVerified);
        std::optional<ReleaseManifest> manifest = ParseReleaseManifest(text.body);
        if (!manifest)
            return Fail(UpdateFailureKind::ReleaseNotVerified);
        if (manifest->release < InstalledReleaseNumber(owner_.programFolder_))
            return Fail(UpdateFailureKind::OlderRelease);
        manifest_ = std::move(*manifest);
        manifestText_ = std::move(text.body);
        manifestSignature_ = std::move(signature.body);
        return std::nullopt;
    }

    // A blank line, or a path that leads outside the program folder, is passed over.
    std::optional<UpdateFailure> stageLine(const std::string& line, std::size_t number,
                                           const InstallProgress& progress) {
        std::optional<fs::path> relative = line.empty() ? std::nullopt : SafeRelativePath(line);
        if (!relative || !ResolvesInsideFolder(owner_.programFolder_, *relative))
            return std::nullopt;
        const std::string fileName = ListedFileName(line);
        progress.fileStarted(static_cast<int>(number), fileName);
        const ManifestEntry* entry = manifest_.find(*relative);
        if (!entry)
            return Fail(UpdateFailureKind::FileNotInRelease, fileName);
        const fs::path target = owner_.programFolder_ / *relative;
        if (!stagedTargets_.insert(target).second)
            return std::nullopt;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        const fs::path staged = StagedFileFor(target);
        staged_.add(staged, target);
        if (error || !owner_.http_.downloadToFile(FileAddress(owner_.source_.baseAddress, fileName), staged).ok())
            return Fail(UpdateFailureKind::DownloadFailed, fileName);
        std::optional<std::string> bytes = platform::ReadWholeFile(staged);
        if (!bytes || !BytesMatch(*entry, *bytes))
            return Fail(UpdateFailureKind::FileDiffers, fileName);
        return std::nullopt;
    }

    // The manifest goes in last of all, so that it records the release only together with its files.
    std::optional<UpdateFailure> commit() {
        for (auto [name, bytes] : {std::pair{kManifestName, &manifestText_},
                                   std::pair{kManifestSignatureName, &manifestSignature_}}) {
            const fs::path target = owner_.programFolder_ / name;
            staged_.add(StagedFileFor(target), target);
            if (!platform::WriteFileAtomically(StagedFileFor(target), *bytes))
                return Fail(UpdateFailureKind::FileNotReplaced, name);
        }
        if (std::optional<fs::path> failed = staged_.commit())
            return Fail(UpdateFailureKind::FileNotReplaced, failed->filename().string());
        return std::nullopt;
    }

    UpdateInstaller& owner_;
    ReleaseManifest manifest_;
    std::string manifestText_;
    std::string manifestSignature_;
    std::set<fs::path> stagedTargets_;
    StagedReplacement staged_;
};

UpdateInstaller::UpdateInstaller(UpdateSource source, fs::path programFolder, platform::HttpClient& http)
    : source_(std::move(source)), programFolder_(std::move(programFolder)), http_(http) {}

std::optional<UpdateFailure> UpdateInstaller::Install(const InstallProgress& progress) {
    return Run(*this).install(progress);
}

bool StartCheckedProgram(std::string_view programArgument, const fs::path& programFolder,
                         std::string_view publicKeyBase64) {
    std::optional<fs::path> relative = SafeRelativePath(programArgument);
    if (!relative || !InstalledFileIsReleased(programFolder, *relative, publicKeyBase64))
        return false;
    const fs::path program = programFolder / *relative;
    // A program that came new with this update arrives without the execute bit.
    std::error_code ignored;
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add, ignored);
    return platform::StartProcess(program, {}, programFolder);
}

bool StartInstalledProgram(std::string_view programArgument, const fs::path& programFolder) {
    std::optional<fs::path> relative = SafeRelativePath(programArgument);
    return relative && ResolvesInsideFolder(programFolder, *relative) &&
           platform::StartProcess(programFolder / *relative, {}, programFolder);
}

} // namespace updater
