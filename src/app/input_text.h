// The input text of skeda-convert: the bytes of a file or of standard input.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/text.h"

namespace skeda {

// Every byte of an open descriptor up to its end, or the reason why they cannot be read.
std::optional<std::string> ReadAllBytes(int fd, FileError* error);

// The text of input bytes: UTF-8, a byte that is not UTF-8 read as Windows-1252, line ends
// taken like clipboard text. Frees the bytes as soon as they are decoded.
Text DecodeInputText(std::string bytes);

}  // namespace skeda
