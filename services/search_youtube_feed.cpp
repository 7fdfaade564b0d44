/*
 * Turns a YouTube feed reply into hit lines. The reply is parsed whole into a DOM tree, and each
 * entry child of the root gives a title, watch and mobile addresses and, optionally, a
 * description. These fields are joined with an embed built from the video id into one hit line.
 * Reading stops when the room is full or the stop test answers true.
 */
#include "services/search_youtube_feed.h"

#include "platform/codepage932.h"
#include "services/html_escape.h"
#include "services/search_movie_hit.h"
#include "services/search_text.h"
#include "textutil/toolstd.h"

#include <QDomDocument>

namespace {

struct EntryFields {
    std::string title;
    std::string watchUrl;
    std::string mobileUrl;
    std::string description;
};

// The element's text when it holds exactly one text node, else "".
std::string SingleText(const QDomElement& element) {
    // Only a single text child counts; an element with several children, or a non-text child,
    // gives an empty field.
    const QDomNodeList children = element.childNodes();
    if (children.size() != 1 || !children.at(0).isText())
        return {};
    return platform::QStringToSjis(children.at(0).toText().data());
}

// The text after the first "v=" up to the next "&" or the end; "" without "v=".
std::string VideoId(std::string_view watchUrl) {
    // For ".../watch?v=abc&feature=x" this gives "abc".
    return GetAfter(watchUrl, "v=", "&");
}

void TakeLink(const QDomElement& link, const YouTubeAddresses& addresses, EntryFields& entry) {
    // A link without href clears an earlier watch address. A link whose href lacks "watch?" leaves
    // the fields as they were, so the last watch link of an entry wins.
    if (!link.hasAttribute(QStringLiteral("href"))) {
        entry.watchUrl.clear();
        return;
    }
    const std::string href = platform::QStringToSjis(link.attribute(QStringLiteral("href")));
    if (href.find("watch?") == std::string::npos)
        return;
    // The feature parameter is removed from the stored address, and the mobile address reuses the
    // id read from it.
    entry.watchUrl = ReplaceAll(href, "&feature=youtube_gdata", "");
    entry.mobileUrl =
        addresses.mobile + "/watch?gl=JP&warned=True&client=mv-google&hl=ja&v=" + VideoId(entry.watchUrl);
}

EntryFields ReadEntry(const QDomElement& entry, const YouTubeAddresses& addresses, bool withDescription,
                      const SearchStopTest& stop) {
    EntryFields fields;
    // The stop test is asked before every child. On a true answer the fields read so far are still
    // returned, and the caller adds the entry.
    for (QDomNode node = entry.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (stop())
            break;
        // With namespace processing off, node names keep any prefix, so only unprefixed title,
        // link and content elements match.
        const QString name = node.nodeName();
        if (name == QLatin1String("title")) {
            fields.title = SingleText(node.toElement());
        } else if (name == QLatin1String("link")) {
            TakeLink(node.toElement(), addresses, fields);
        } else if (name == QLatin1String("content") && withDescription) {
            fields.description = WithoutLineBreaks(SingleText(node.toElement()));
        }
    }
    return fields;
}

std::string HitLine(const EntryFields& entry, const YouTubeAddresses& addresses) {
    const std::string id = VideoId(entry.watchUrl);
    return BuildMovieHitLine({entry.title, YouTubeEmbed(addresses.player, id), entry.watchUrl,
                              entry.mobileUrl, entry.description});
}

} // namespace

std::string YouTubeFeedUrl(std::string_view feedAddress, std::string_view encodedKeyword, int page) {
    // Page 1 starts at index 1, page 2 at 51, and page n at (n-1)*50+1.
    return std::string(feedAddress) + "/feeds/api/videos?vq=" + std::string(encodedKeyword) +
           "&orderby=relevance&max-results=50&start-index=" + std::to_string((page - 1) * 50 + 1);
}

YouTubeFeedPage ParseYouTubeFeed(std::string_view reply, const YouTubeAddresses& addresses,
                                 bool withDescription, std::size_t room, const SearchStopTest& stop) {
    YouTubeFeedPage page;
    QDomDocument document;
    const auto bytes = QByteArray::fromRawData(reply.data(), static_cast<qsizetype>(reply.size()));
    // A reply the DOM parser rejects gives a page with wellFormed false and no hits.
    if (!document.setContent(bytes, false))
        return page;
    page.wellFormed = true;
    const QDomElement feed = document.documentElement();
    // Children other than entry are passed over without counting toward the room; with room 0 no
    // entry is read.
    for (QDomNode node = feed.firstChild(); !node.isNull() && page.hits.size() < room;
         node = node.nextSibling()) {
        if (stop())
            break;
        if (node.nodeName() != QLatin1String("entry"))
            continue;
        page.hits.push_back(
            HitLine(ReadEntry(node.toElement(), addresses, withDescription, stop), addresses));
    }
    return page;
}

std::string YouTubeEmbed(std::string_view playerAddress, std::string_view videoId) {
    // The width and height stay as the ###W### and ###H### placeholders, and the escaped id
    // appears in both the param value and the embed source.
    const std::string movie = std::string(playerAddress) + "/v/" + EscapeHtmlAttribute(videoId);
    return "<object width=\"###W###\" height=\"###H###\"><param name=\"movie\" value=\"" + movie +
           "?fs=1&amp;hl=ja_JP&amp;rel=0\"></param>"
           "<param name=\"allowFullScreen\" value=\"true\"></param>"
           "<param name=\"allowscriptaccess\" value=\"always\"></param>"
           "<embed src=\"" +
           movie +
           "?fs=1&amp;hl=ja_JP&amp;rel=0\" type=\"application/x-shockwave-flash\" "
           "allowscriptaccess=\"always\" allowfullscreen=\"true\" width=\"###W###\" height=\"###H###\">"
           "</embed></object>";
}
