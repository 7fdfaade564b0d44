#include "appdata/program_files.h"

#include "platform/atomic_file.h"

namespace appdata {

void RemoveLeftOverTemporaries() {
    namespace fs = std::filesystem;
    for (const fs::path& folder : files::kWorkingFolders)
        platform::RemoveLeftOverTemporaries(folder);
    std::error_code error;
    for (fs::directory_iterator entry(files::kTweet, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_directory(typeError))
            platform::RemoveLeftOverTemporaries(entry->path());
    }
}

} // namespace appdata
