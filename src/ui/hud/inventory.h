// The strip above the status bar: weapons, ammunition counts, keys, power-ups and sigils.
#pragma once

void Sbar_DrawInventory();
