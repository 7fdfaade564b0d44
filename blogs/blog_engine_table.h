#pragma once

#include <optional>
#include <string_view>

// The blog kinds that select a pair of login and posting routines, in the order they are tested.
enum class BlogKind { FC2, Seesaa, LD1, JUGEM, NINJA, AMEBLO, WP3_6_1, MT5_2_7, G269, COCOLOG, YAPLOG };

// The kind whose caption equals the row's kind caption byte for byte (Shift-JIS, case-sensitive,
// untrimmed), testing the table in its order; nothing when no caption is equal.
std::optional<BlogKind> BlogKindOf(std::string_view caption);

// The caption of a kind as the blog list writes it (Shift-JIS).
std::string_view BlogKindCaption(BlogKind kind);
