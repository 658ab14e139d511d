#include "conversion/line_fields.h"

#include "conversion/field_cleaning.h"
#include "platform/text_find.h"

namespace skeda {

bool LineFields::Cut(TextView line, TextView field_separators,
                     const std::array<CaseMode, 7>& case_modes) {
  fields_.fill(TextView());
  const bool tab_only = field_separators.empty();
  if (!tab_only) {
    separators_.assign(1, u'\t');
    separators_.append(field_separators);
  }

  // Every line but the first begins with the LF of the CR LF in front; one search tells
  // whether any field holds another.
  const std::size_t leading_line_feeds = line.find_first_not_of(u'\n');
  const bool may_hold_line_feeds = leading_line_feeds != TextView::npos &&
                                   FindUnit(line, u'\n', leading_line_feeds) != TextView::npos;

  bool has_content = false;
  std::size_t number = 0;
  for (;;) {
    const std::size_t cut = tab_only ? FindUnit(line, u'\t') : line.find_first_of(separators_);
    const TextView piece = line.substr(0, cut);
    if (number < 7) {
      Text& storage = storage_[number];
      TextView field = CleanFieldView(piece, storage, may_hold_line_feeds);
      if (static_cast<int>(case_modes[number]) > 0) {
        PutInCaseMode(field, case_modes[number], storage);
        field = storage;
      }
      fields_[number] = field;
      has_content = has_content || !field.empty();
    } else {
      fields_[number] = piece;
    }
    if (cut == TextView::npos || ++number == fields_.size()) break;
    line.remove_prefix(cut + 1);
  }
  return has_content;
}

}  // namespace skeda
