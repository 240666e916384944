// Exported script functions of every plug-in: undecorated cdecl names with 32-bit arguments and
// results.
#pragma once

#define FK_EXPORT extern "C" __declspec(dllexport)
#define FK_CDECL __cdecl
