/*
 * Joins fields that are already encoded into form bodies; neither function escapes anything.
 */
#include "blogs/blog_engine_form.h"

std::string UrlencodedBody(const std::vector<BlogFormField>& fields) {
    std::string body;
    for (const BlogFormField& field : fields) {
        // No '&' goes before the first pair; an empty list gives "".
        if (!body.empty())
            body += '&';
        body += field.name + '=' + field.value;
    }
    return body;
}

// Each part has its boundary line, its header, a blank line and the value, and the closing line
// ends with "--"; no value may contain the boundary.
std::string MultipartBody(const std::string& boundary, const std::vector<BlogFormField>& fields) {
    std::string body;
    for (const BlogFormField& field : fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + field.name + "\"\r\n\r\n";
        body += field.value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}
