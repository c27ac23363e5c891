// Procedures that NET_Poll runs when their time has come.
#pragma once

using PollProcedure = void (*)();

// A procedure is scheduled once at most: a second call moves it. Of two that are due at the same time, the one
// scheduled later runs first.
void NET_SchedulePollProcedure(PollProcedure procedure, double delay);

bool NET_IsScheduled(PollProcedure procedure);
void NET_CancelPollProcedures();
