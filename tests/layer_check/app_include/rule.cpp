// A rule that reaches up into the windows.
#include "clock/clock_rules.h"
#include "app/main_window.h"
