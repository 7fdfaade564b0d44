#pragma once

#include <string>
#include <vector>

// One field of a form body: its name as written into the body and its value, already in the
// service's character set (and, for an urlencoded body, already percent-encoded).
struct BlogFormField {
    std::string name;
    std::string value;
};

// The text of an entry and its two switches, for the forms that take nothing more of it (Shift-JIS).
struct BlogEntryText {
    std::string blogId;
    std::string title;
    std::string categoryId;
    std::string body;
    bool comments = false;
    bool trackbacks = false;
};

// name=value pairs joined by "&".
std::string UrlencodedBody(const std::vector<BlogFormField>& fields);

// A multipart/form-data body with the given boundary; values go in as they are.
std::string MultipartBody(const std::string& boundary, const std::vector<BlogFormField>& fields);
