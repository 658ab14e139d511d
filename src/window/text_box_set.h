// The text boxes of the window, brought up to date together.
#pragma once

#include <vector>

#include "window/qt_text_box.h"

namespace skeda {

class TextBoxSet {
 public:
  TextBoxSet() = default;
  TextBoxSet(const TextBoxSet&) = delete;
  TextBoxSet& operator=(const TextBoxSet&) = delete;

  void Add(QtTextBox* box) { boxes_.push_back(box); }
  // Shows every change the system made since the last refresh.
  void RefreshAll() {
    for (QtTextBox* box : boxes_) box->Refresh();
  }

 private:
  std::vector<QtTextBox*> boxes_;
};

}  // namespace skeda
