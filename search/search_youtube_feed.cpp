#include "search/search_youtube_feed.h"

#include "platform/codepage932.h"
#include "search/search_movie_hit.h"
#include "search/search_text.h"
#include "textutil/html_escape.h"
#include "textutil/toolstd.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

struct EntryFields {
    std::string title;
    std::string watchUrl;
    std::string mobileUrl;
    std::string description;
};

std::string ToSjis(QStringView text) {
    return platform::Utf16ToSjis(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                     static_cast<std::size_t>(text.size())));
}

// A document tree drops text made of spacing alone (CDATA excepted); such text is no node here either.
bool IsNode(const QXmlStreamReader& xml) {
    if (!xml.isCharacters() || xml.isCDATA())
        return true;
    const QStringView text = xml.text();
    return !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Moves to the next child node of the element being read; false at the element's end or on an error.
bool NextChild(QXmlStreamReader& xml) {
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid:
            return false;
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            if (IsNode(xml))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// A node's name as a document tree gives it: an element's or a processing instruction's.
QStringView NodeName(const QXmlStreamReader& xml) {
    if (xml.isStartElement())
        return xml.qualifiedName();
    if (xml.isProcessingInstruction())
        return xml.processingInstructionTarget();
    return {};
}

// Leaves the child the reader stands on: an element is read to its end, any other node is done.
void PassChild(QXmlStreamReader& xml) {
    if (xml.isStartElement())
        xml.skipCurrentElement();
}

// The element's text when it holds exactly one text node, else ""; reads the element to its end.
std::string SingleText(QXmlStreamReader& xml) {
    if (!xml.isStartElement())
        return {};
    int nodes = 0;
    bool text = false;
    std::string value;
    while (NextChild(xml)) {
        if (++nodes == 1 && xml.isCharacters()) {
            text = true;
            value = ToSjis(xml.text());
        }
        PassChild(xml);
    }
    return nodes == 1 && text ? value : std::string();
}

// The text after the first "v=" up to the next "&" or the end; "" without "v=".
std::string VideoId(std::string_view watchUrl) {
    return GetAfter(watchUrl, "v=", "&");
}

void TakeLink(QXmlStreamReader& xml, const YouTubeAddresses& addresses, EntryFields& entry) {
    const QXmlStreamAttributes attributes = xml.attributes();
    PassChild(xml);
    if (!attributes.hasAttribute(QStringLiteral("href"))) {
        entry.watchUrl.clear();
        return;
    }
    const std::string href = ToSjis(attributes.value(QStringLiteral("href")));
    if (href.find("watch?") == std::string::npos)
        return;
    entry.watchUrl = ReplaceAll(href, "&feature=youtube_gdata", "");
    entry.mobileUrl =
        addresses.mobile + "/watch?gl=JP&warned=True&client=mv-google&hl=ja&v=" + VideoId(entry.watchUrl);
}

// Reads the entry the reader stands on to its end; after a stop its remaining children are passed over.
EntryFields ReadEntry(QXmlStreamReader& xml, const YouTubeAddresses& addresses, bool withDescription,
                      const SearchStopTest& stop) {
    EntryFields fields;
    if (!xml.isStartElement())
        return fields;
    bool stopped = false;
    while (NextChild(xml)) {
        stopped = stopped || stop();
        const QStringView name = NodeName(xml);
        if (stopped)
            PassChild(xml);
        else if (name == QLatin1String("title"))
            fields.title = SingleText(xml);
        else if (name == QLatin1String("link"))
            TakeLink(xml, addresses, fields);
        else if (name == QLatin1String("content") && withDescription)
            fields.description = WithoutLineBreaks(SingleText(xml));
        else
            PassChild(xml);
    }
    return fields;
}

std::string HitLine(const EntryFields& entry, const YouTubeAddresses& addresses) {
    const std::string id = VideoId(entry.watchUrl);
    return BuildMovieHitLine({entry.title, YouTubeEmbed(addresses.player, id), entry.watchUrl,
                              entry.mobileUrl, entry.description});
}

// Reads the children of the feed element until the room is full, a stop, or the feed's end.
std::vector<std::string> ReadFeed(QXmlStreamReader& xml, const YouTubeAddresses& addresses,
                                  bool withDescription, std::size_t room, const SearchStopTest& stop) {
    std::vector<std::string> hits;
    while (hits.size() < room && NextChild(xml)) {
        if (stop())
            break;
        if (NodeName(xml) == QLatin1String("entry"))
            hits.push_back(HitLine(ReadEntry(xml, addresses, withDescription, stop), addresses));
        else
            PassChild(xml);
    }
    return hits;
}

} // namespace

std::string YouTubeFeedUrl(std::string_view feedAddress, std::string_view encodedKeyword, int page) {
    return std::string(feedAddress) + "/feeds/api/videos?vq=" + std::string(encodedKeyword) +
           "&orderby=relevance&max-results=50&start-index=" + std::to_string((page - 1) * 50 + 1);
}

YouTubeFeedPage ParseYouTubeFeed(std::string_view reply, const YouTubeAddresses& addresses,
                                 bool withDescription, std::size_t room, const SearchStopTest& stop) {
    QXmlStreamReader xml(QByteArray::fromRawData(reply.data(), static_cast<qsizetype>(reply.size())));
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    std::vector<std::string> hits;
    if (xml.isStartElement())
        hits = ReadFeed(xml, addresses, withDescription, room, stop);
    // A page is taken only when the whole reply is well-formed XML, also past the last entry read.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return {};
    return {true, std::move(hits)};
}
std::string YouTubeEmbed(std::string_view playerAddress, std::string_view videoId) {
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
