// The Skeda window.
#include "app/skeda_app.h"

int main(int argc, char** argv) {
  return skeda::RunSkeda(argc, argv);
}
