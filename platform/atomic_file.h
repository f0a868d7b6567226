// Writing a whole file so that it is never seen half written: the text goes
// to a temporary file beside it, which is renamed over the old one once it
// is complete. A failure leaves the old file as it was.
//
// One small writer for the host's own files (settings, screenshots, kept
// flights); a shared one may take its place.
#pragma once

#include <functional>
#include <string>

// Writes `text` to `path`; on failure, `why` says what went wrong.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string& why);

// The same, with the file's contents written by `write` into the temporary
// file at the path it is given (false when it could not).
bool replaceFileAtomically(const std::string& path, const std::function<bool(const std::string&)>& write,
                           std::string& why);

// The temporary name a file at `path` is written under before it is renamed.
std::string temporaryPathFor(const std::string& path);
