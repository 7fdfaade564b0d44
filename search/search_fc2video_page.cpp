/*
 * Reads FC2 video result pages in the system code page. The page is split into lines, and each
 * line holding the block start marker opens a block that runs to the end marker; blocks restricted
 * to members are skipped, and the rest yield title, watch address, description and id. It also
 * builds the list addresses and the script-tag embed.
 */
#include "search/search_fc2video_page.h"

#include "search/search_rmtag.h"
#include "search/search_text.h"
#include "textutil/html_escape.h"
#include "textutil/toolstd.h"

#include <vector>

namespace {

constexpr std::string_view kBlockStart = "<div class=\"video_list_renew clearfix\">";
constexpr std::string_view kBlockEnd = "<!--/video_list_renew-->";
constexpr std::string_view kEveryoneMarks[] = {"everyone", "\x91\x53\x88\xF5", "all"};

// Breaks on CR, LF or CR LF, with CR LF counted once. "a\r\nb\nc" gives "a", "b", "c"; "a\n\nb"
// keeps the empty middle line; a trailing break adds no empty last line.
std::vector<std::string_view> SplitLines(std::string_view page) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < page.size()) {
        const std::size_t end = page.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(page.substr(start));
            break;
        }
        lines.push_back(page.substr(start, end - start));
        start = end + ((page[end] == '\r' && end + 1 < page.size() && page[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

// The block starting at line `first`: its lines up to the end marker, each followed by CR LF.
std::string BlockText(const std::vector<std::string_view>& lines, std::size_t first) {
    std::string block;
    for (std::size_t i = first; i < lines.size() && lines[i].find(kBlockEnd) == std::string_view::npos; ++i) {
        block += lines[i];
        block += "\r\n";
    }
    return block;
}

// A block with no member icon, or whose icon text trims to empty, counts as open; otherwise it is
// open only when the icon text contains one of the marks.
bool OpenToEveryone(std::string_view block) {
    const std::string mark = Trim(GetBetween(block, "<li class=\"member_icon", "</li>"));
    if (mark.empty())
        return true;
    for (std::string_view everyone : kEveryoneMarks) {
        if (mark.find(everyone) != std::string::npos)
            return true;
    }
    return false;
}

// Only an href that begins with the site's "/content/" address is taken as the watch address, and
// the id is the segment after "/content/" up to the next '/'; "S/content/abc123/" gives "abc123".
VideoCandidate ReadBlock(std::string_view block, std::string_view siteAddress) {
    const std::string content = std::string(siteAddress) + "/content/";
    VideoCandidate candidate;
    candidate.title = GetAfter(block, "title=\"", "\"");
    candidate.watchUrl = content + GetAfter(block, "href=\"" + content, "\"");
    candidate.description =
        Trim(WithoutLineBreaks(rmtag2(GetBetween(block, "<p class=\"comments\">", "</p>"))));
    candidate.videoId = GetAfter(candidate.watchUrl, "/content/", "/");
    return candidate;
}

} // namespace

// Page 1 and any lower number use the first-page query; for page 3 the address is
// "S/list.php?page=3&sobj_keyword=k&m=scont&sort=&order=".
std::string Fc2VideoListUrl(std::string_view siteAddress, std::string_view encodedKeyword, int page) {
    const std::string keyword(encodedKeyword);
    if (page <= 1)
        return std::string(siteAddress) + "/list.php?sobj_keyword=" + keyword +
               "&m=scont&sub=%E6%A4%9C%E7%B4%A2";
    return std::string(siteAddress) + "/list.php?page=" + std::to_string(page) + "&sobj_keyword=" + keyword +
           "&m=scont&sort=&order=";
}

VideoListPage ParseFc2VideoPage(std::string_view sjisPage, std::string_view siteAddress) {
    VideoListPage result;
    const std::vector<std::string_view> lines = SplitLines(sjisPage);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(kBlockStart) == std::string_view::npos)
            continue;
        const std::string block = BlockText(lines, i);
        if (!OpenToEveryone(block))
            continue;
        VideoCandidate candidate = ReadBlock(block, siteAddress);
        if (!Trim(candidate.videoId).empty())
            result.items.push_back(std::move(candidate));
    }
    // Another page follows when the page holds a link whose text is the escaped ">" entity.
    result.nextPage = sjisPage.find(">&gt;</a>") != std::string_view::npos;
    return result;
}

// The player script is loaded from the static address, and the id and title are re-escaped for
// their attributes.
std::string Fc2VideoEmbed(std::string_view staticAddress, std::string_view siteAddress,
                          std::string_view videoId, std::string_view title) {
    return "<script src=\"" + std::string(staticAddress) + "/video/js/outerplayer.min.js\" url=\"" +
           std::string(siteAddress) + "/ja/content/" + ReescapeHtmlAttribute(videoId) + "/\" tk=\"\" tl=\"" +
           ReescapeHtmlAttribute(title) + "\" w=\"###W###\" h=\"###H###\" charset=\"UTF-8\"></script>";
}
