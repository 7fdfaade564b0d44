#pragma once

#include <array>
#include <filesystem>

// The main window's files, relative to the program folder, which FormCreate makes the current folder.
namespace appdata::files {

inline const std::filesystem::path kEtc = "etc";
inline const std::filesystem::path kTweet = "tweet";
inline const std::filesystem::path kData = "data";
inline const std::filesystem::path kPreview = "preview";
// The folders FormCreate makes; the schedule files live one level deeper, in each account's folder
// under kTweet.
inline const std::array<std::filesystem::path, 4> kWorkingFolders = {kEtc, kTweet, kData, kPreview};

inline const std::filesystem::path kConfigIni = kEtc / "config.ini";
inline const std::filesystem::path kFree1 = kEtc / "free1.dat";
inline const std::filesystem::path kFree2 = kEtc / "free2.dat";
inline const std::filesystem::path kCategoryList = kEtc / "category.lst";
inline const std::filesystem::path kNewsList = kEtc / "newslist.dat";
inline const std::filesystem::path kPostedLog = kEtc / "posted.log";
// What the automatic mode could not do, told there instead of in a box.
inline const std::filesystem::path kAutomaticLog = kEtc / "automatic.log";
inline const std::filesystem::path kBlogListName = "bloglist.dat";
inline const std::filesystem::path kTwitterListName = "taccounts.dat";
inline const std::filesystem::path kFreeList = kEtc / "freelist.dat";
inline const std::filesystem::path kShortenCategories = kData / "category.lst";
inline const std::filesystem::path kPreviewPage = kPreview / "index.html";
// The schedule files in each account's folder under kTweet.
inline const std::filesystem::path kPendingScheduleName = "A.txt";
inline const std::filesystem::path kSentScheduleName = "B.txt";

} // namespace appdata::files

namespace appdata {

// Removes what saves of the program's files killed mid-way left in the working folders and the account
// folders under ".\tweet" (see platform::RemoveLeftOverTemporaries); a link among them is not followed.
void RemoveLeftOverTemporaries();

} // namespace appdata
