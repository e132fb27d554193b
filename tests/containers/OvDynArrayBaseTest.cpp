#include <gtest/gtest.h>

#include "OvContainers.h"

TEST(OvDynArrayBase, HeaderStandsAlone) { SUCCEED(); }
