// How fast a program takes in typed keys, where its answers do not tell: the same program on
// every back end.
#pragma once

#include <chrono>
#include <string_view>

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
  // Rest after the target got the keyboard focus on Wayland, before its first key, where its
  // process cannot be watched settling.
  std::chrono::milliseconds after_focus{0};
  // For a program that takes keys that type no text (Return, TAB, Delete, keys with Ctrl or
  // Alt) and characters outside the Basic Multilingual Plane by another way than text and so
  // puts them out of their places when it is slow: the name of its executable, and its process
  // on this machine, which typing lets settle around each such key, as seen from the processor
  // time it uses; 0 when there is none or it runs elsewhere.
  std::string_view executable;
  int settling_process = 0;
};

// The pace of the program a window's class names (X11's WM_CLASS, a Wayland app id), its
// process not yet known.
TargetPace PaceOfProgram(std::string_view window_class);

// Waits until the process of the pace has used almost no processor time for a short while, for
// a bounded time; at once when there is no such process.
void LetSettle(const TargetPace& pace);

}  // namespace skeda
