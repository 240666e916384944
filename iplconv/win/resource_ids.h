// Resource ids shared by the resource script and the code.
#pragma once

#define IPLCONV_ICON_ID 1
