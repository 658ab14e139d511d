// Check box values as the panel rules count them: 0 unchecked, 1 checked, 2 greyed.
#pragma once

#include <QCheckBox>
#include <QtGlobal>
#include <utility>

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

// Calls changed after every change of the box's state, to greyed too. Qt 6.7 replaces the
// signal that carries the state as an int.
template <typename Changed>
void OnCheckValueChanged(QCheckBox* box, const QObject* context, Changed changed) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  QObject::connect(box, &QCheckBox::checkStateChanged, context, std::move(changed));
#else
  QObject::connect(box, &QCheckBox::stateChanged, context, std::move(changed));
#endif
}

}  // namespace skeda
