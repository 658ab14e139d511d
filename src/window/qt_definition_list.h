// The sorted drop-down list of definitions over a QComboBox.
#pragma once

#include "definitions/definition_list.h"

class QComboBox;

namespace skeda {

// Changes made here raise no signal: only a choice of the user loads a definition.
class QtDefinitionList final : public DefinitionList {
 public:
  explicit QtDefinitionList(QComboBox* box) : box_(box) {}
  int Add(const Text& entry) override;
  int Count() const override;
  Text Entry(int index) const override;
  int SelectedIndex() const override;
  void Select(int index) override;

 private:
  QComboBox* box_;
};

}  // namespace skeda
