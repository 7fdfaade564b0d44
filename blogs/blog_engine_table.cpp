/*
 * Maps each blog kind to the Shift-JIS caption the blog list shows, and back, through one fixed
 * table of eleven rows scanned from the top in both directions. Where a hex escape is followed by
 * digits, the caption is split into two literals so that the escape ends before the digits.
 */
#include "blogs/blog_engine_table.h"

#include <array>
#include <utility>

namespace {

// Shift-JIS captions; "ﾊﾞｰｼﾞｮﾝ" is half-width katakana.
constexpr std::array<std::pair<BlogKind, std::string_view>, 11> kTable = {{
    {BlogKind::FC2, "FC2"},
    {BlogKind::Seesaa, "Seesaa"},
    {BlogKind::LD1, "\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41"},
    {BlogKind::JUGEM, "JUGEM"},
    {BlogKind::NINJA, "\x94\x45\x8e\xd2"},
    {BlogKind::AMEBLO, "\x83\x41\x83\x81\x81\x5b\x83\x6f\x83\x75\x83\x8d\x83\x4f"},
    {BlogKind::WP3_6_1, "WordPress \xca\xde\xb0\xbc\xde\xae\xdd"
                        "3.6.1"},
    {BlogKind::MT5_2_7, "MT \xca\xde\xb0\xbc\xde\xae\xdd"
                        "5.2.7"},
    {BlogKind::G269, "269g"},
    {BlogKind::COCOLOG, "\x83\x52\x83\x52\x83\x8d\x83\x4f"},
    {BlogKind::YAPLOG, "\x83\x84\x83\x76\x83\x8d\x83\x4f"},
}};

} // namespace

std::optional<BlogKind> BlogKindOf(std::string_view caption) {
    for (const auto& [kind, text] : kTable) {
        if (caption == text)
            return kind;
    }
    return std::nullopt;
}

std::string_view BlogKindCaption(BlogKind kind) {
    for (const auto& [each, text] : kTable) {
        if (each == kind)
            return text;
    }
    // Reached only for a value outside the eleven enumerators, since every kind has a row.
    return {};
}
