#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace schedule {

// One row of the schedule: a pending row of "A.txt" or a sent row of "B.txt". Shift-JIS bytes.
struct ScheduleRow {
    std::string Caption; // the tweet text, a TweetKbn tag, or on a sent row the posted entry's address
    std::string Keyword; // video search keyword, news genre text, free-report keyword; empty for a tweet
    std::string DueTime; // "yyyy/mm/dd hh:nn:ss", local time

    bool operator==(const ScheduleRow&) const = default;
};

// The kind of a row, told by its caption compared whole and case-sensitively with the tags.
enum class TweetKbn { Tweet, News, MovieY, MovieD, MovieF, MovieN, Meruzou };

inline constexpr std::string_view kTagNews = "[[NEWS]]";
inline constexpr std::string_view kTagMovieY = "[[MOVIE_Y]]";
inline constexpr std::string_view kTagMovieD = "[[MOVIE_D]]";
inline constexpr std::string_view kTagMovieF = "[[MOVIE_F]]";
inline constexpr std::string_view kTagMovieN = "[[MOVIE_N]]";
inline constexpr std::string_view kTagMeruzou = "[[MERUZOU]]";

TweetKbn TweetKbnOf(std::string_view caption);

// A field as it may be stored: a TAB, CR or LF would split the line or shift its fields, so each
// becomes a blank.
std::string CleanScheduleField(std::string_view text);

// The video sites ticked in a schedule window or bulk-add dialog.
struct VideoSites {
    bool youtube = true;
    bool dailymotion = false;
    bool fc2 = false;
    bool niconico = false;

    bool Any() const { return youtube || dailymotion || fc2 || niconico; }
    bool operator==(const VideoSites&) const = default;
};

// The tags of the ticked sites in the order YouTube, Dailymotion, FC2 video, niconico.
std::vector<std::string_view> TickedVideoTags(const VideoSites& sites);

} // namespace schedule
