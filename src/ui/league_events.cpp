#include "ui/league_events.h"
