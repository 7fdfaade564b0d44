/*
 * Builds the parts of a video hit's blog entry: the player size taken from a blog's size field,
 * the embed code with its size markers filled in, the decoded title, and the body made of the two
 * free spaces, the embed markup and the description, separated by break lines.
 */
#include "run/run_entry.h"

#include "accounts/account_rows.h"
#include "search/search_rmtag.h"
#include "textutil/html_escape.h"
#include "textutil/toolstd.h"
#include "textutil/trim.h"

namespace run {

namespace {

constexpr std::string_view kBreak = "\r\n<br />\r\n";

} // namespace

VideoSize VideoSizeOf(std::string_view sizeField) {
    return TrimBlankOrControl(sizeField) == kVideoSizeSmall ? kSmallVideo : kLargeVideo;
}

std::string SizedEmbed(std::string_view embed, VideoSize size) {
    // Width markers are replaced first, then height markers; with kSmallVideo, "w=###W###
    // h=###H###" becomes "w=300 h=240".
    return ReplaceAll(ReplaceAll(embed, "###W###", size.width), "###H###", size.height);
}

std::string EntryTitle(std::string_view hitTitle) {
    return HtmlDecode(hitTitle);
}

std::string EntryBody(std::string_view free1, std::string_view embed, std::string_view description,
                      std::string_view free2) {
    std::string body(free1);
    body += kBreak;
    body += HtmlDecode(embed);
    body += kBreak;
    // Tags are stripped before entities are decoded, and the decoded text is escaped again, so a
    // "&lt;b&gt;" in the description ends up as visible text and not as markup.
    body += EscapeHtmlText(HtmlDecode(rmtag2(description)));
    body += kBreak;
    body += free2;
    body += "<br />\r\n";
    return body;
}

bool IsAcceptedHtmlAddress(std::string_view address) {
    return address.find("http") != std::string_view::npos && address.size() >= 10;
}

} // namespace run
