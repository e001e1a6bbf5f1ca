#include "KeySequence.h"
