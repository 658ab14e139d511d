// Check box values as the panel rules count them: 0 unchecked, 1 checked, 2 greyed.
#pragma once

#include <QCheckBox>

#include "window/panel_rules.h"

namespace skeda {

inline int CheckValue(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return kChecked;
    case Qt::PartiallyChecked:
      return kGreyed;
    default:
      return kUnchecked;
  }
}

inline void SetCheckValue(QCheckBox* box, int value) {
  box->setCheckState(value == kChecked  ? Qt::Checked
                     : value == kGreyed ? Qt::PartiallyChecked
                                        : Qt::Unchecked);
}

}  // namespace skeda
