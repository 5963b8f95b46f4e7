#pragma once
// The shell's steps use the one helper of the platform layer.
#include "platform/Guardado.h"
