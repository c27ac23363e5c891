// CRC-16/CCITT-FALSE, which tells program files and texture pixels apart.
#pragma once

#include "core/bytes.h"

uint16_t CRC_OfBlock(ByteSpan block);
