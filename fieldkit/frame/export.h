// The video module's files still include the export macros by this name.
#pragma once
#include "common/export.h"
