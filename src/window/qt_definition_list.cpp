#include "window/qt_definition_list.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "window/qt_strings.h"

namespace skeda {

int QtDefinitionList::Add(const Text& entry) {
  int index = Count();
  while (index > 0 && DefinitionNameLess(entry, Entry(index - 1))) --index;
  const QSignalBlocker quiet(box_);
  const int selected = box_->currentIndex();
  box_->insertItem(index, ToQString(entry));
  // An empty combo box selects its first item by itself; the list keeps "none selected".
  if (selected < 0) box_->setCurrentIndex(-1);
  return index;
}

int QtDefinitionList::Count() const {
  return box_->count();
}

Text QtDefinitionList::Entry(int index) const {
  return ToText(box_->itemText(index));
}

int QtDefinitionList::SelectedIndex() const {
  return box_->currentIndex();
}

void QtDefinitionList::Select(int index) {
  const QSignalBlocker quiet(box_);
  box_->setCurrentIndex(index);
}

}  // namespace skeda
