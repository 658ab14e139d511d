// How fast a program takes in typed keys, where its answers to pings do not tell.
#pragma once

#include <chrono>

// Xlib's own declaration, so that this header pulls in no Xlib macros.
typedef struct _XDisplay Display;

namespace skeda {

struct TargetPace {
  // Rest after each key, for a program that handles some keys later than others when they
  // come faster.
  std::chrono::microseconds per_key{0};
  // Rest after a key that ends a line, for a program that handles line breaks late.
  std::chrono::milliseconds after_line_end{0};
  // Rest before and after a character outside the Basic Multilingual Plane, for a program
  // that takes those in by another way than other characters.
  std::chrono::milliseconds around_astral{0};
  // Rest after the target answered, before a lent key code changes its symbol: no signal tells
  // that a program has looked up the keys sent before, and a key looked up after the change
  // types the new symbol.
  std::chrono::milliseconds before_map_change{50};
  // For a program that takes keys that type no text (Return, TAB, Delete, keys with Ctrl or
  // Alt) by another way than text and so puts them out of their places when it is slow: its
  // process on this machine, which typing lets settle after each such key, as seen from the
  // processor time it uses; 0 when there is none or it runs elsewhere.
  int settling_process = 0;
};

// The pace of the program that owns the top-level window, known by its WM_CLASS.
TargetPace PaceOf(Display* display, unsigned long window);

}  // namespace skeda
