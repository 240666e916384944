#include "forwarded_calls.h"

extern "C" {
void* pointerinput_SdkStartTarget = nullptr;
void* pointerinput_SdkStopTarget = nullptr;
void* pointerinput_RedefinitionKeyTarget = nullptr;
}

// FORWARDED name: pops the caller's return address into its cell, calls the remembered routine
// with everything as the caller left it, puts the return address back, then replaces eax with the
// plug-in's result while keeping ecx and edx.
asm(R"(
    .macro FORWARDED name
    .bss
    .balign 4
_pointerinput_\name\()Return:
    .space 4
    .text
    .globl _pointerinput_\name\()Stub
_pointerinput_\name\()Stub:
    popl _pointerinput_\name\()Return
    call *_pointerinput_\name\()Target
    pushl _pointerinput_\name\()Return
    pushl %ecx
    pushl %edx
    pushl %eax
    call _pointerinput_After\name
    addl $4, %esp
    popl %edx
    popl %ecx
    ret
    .endm

    FORWARDED SdkStart
    FORWARDED SdkStop
    FORWARDED RedefinitionKey
)");
