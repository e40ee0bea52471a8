#pragma once
// The codec of enumerations written by name lives with the other scene-data codecs.
#include "engine/data/named_enum_codec.h"
