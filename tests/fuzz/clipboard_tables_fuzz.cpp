#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion/clipboard_table.h"
#include "conversion/table_input.h"

// Any bytes as a table format of the clipboard: HTML and Calc's TSV, then as the input of a run
// beside a plain text of two rows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::optional<skeda::ClipboardTable>& table :
       {skeda::ReadHtmlTable(bytes), skeda::ReadTsvcTable(bytes)}) {
    if (table) skeda::TableInput(*table, u"a\r\nb\r\n");
  }
  return 0;
}
