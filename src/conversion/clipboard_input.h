// The input text of the convert and Insert commands, taken from the clipboard: its plain text,
// the cells of a table format, one row per copied file, or the text header of one copied object
// file.
#pragma once

#include <string>

#include "base/files.h"
#include "base/text.h"
#include "conversion/conversion_input.h"
#include "platform/clipboard.h"

namespace skeda {

// The copied files' listing when the clipboard holds files, else its plain text, else empty.
Text ClipboardGetInput(Clipboard& clipboard, FileSystem& files);

// The input of a conversion run: the copied files' listing when the clipboard holds files; else
// the cells of its first table format that reads and holds the plain text's selection (Calc's
// TSV, then HTML with one table); else its plain text.
ConversionInput ClipboardGetConversionInput(Clipboard& clipboard, FileSystem& files);

// The header listing of one copied ".fob" file, or one row per copied file: path, folder, name,
// size and date-time, each followed by TAB, then CR LF. Empty when no file is copied. A path is
// taken up to 1023 bytes.
Text ClipboardGetFiles(Clipboard& clipboard, FileSystem& files);

// The text header of an object file (Windows-1252), one row per pair of lines: the odd line's
// five columns each followed by TAB, the even line's two with a TAB between them, CR LF. A last
// odd line stays without CR LF. Empty when the file cannot be read.
Text ReadObjectFileHeader(FileSystem& files, const std::string& path);

}  // namespace skeda
