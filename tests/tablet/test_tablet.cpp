#include "tablet/tablet.h"
