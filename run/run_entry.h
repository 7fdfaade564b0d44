#pragma once

#include <string>
#include <string_view>

// The blog entry of a video hit: sized embed, title and body. Shift-JIS text.
namespace run {

// Width and height of the embedded player.
struct VideoSize {
    std::string_view width;
    std::string_view height;
};

inline constexpr VideoSize kLargeVideo{"480", "385"};
inline constexpr VideoSize kSmallVideo{"300", "240"};

// "小" (trimmed of blanks and control characters) is the small player; anything else the large one.
VideoSize VideoSizeOf(std::string_view sizeField);

// The embed code with every "###W###", then every "###H###" replaced by the size.
std::string SizedEmbed(std::string_view embed, VideoSize size);

// The entry's title: the hit's title with its entities decoded.
std::string EntryTitle(std::string_view hitTitle);

// free1, the embed markup (entities decoded), the description's text (tags removed) escaped as text, free2,
// each part after a line of "<br />".
std::string EntryBody(std::string_view free1, std::string_view embed, std::string_view description,
                      std::string_view free2);

// The address that the HTML dialog hands back counts only when it holds "http" and has 10 bytes or more.
bool IsAcceptedHtmlAddress(std::string_view address);

} // namespace run
