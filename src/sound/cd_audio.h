// Background music from the tracks of an audio CD.
#pragma once

// False when there is no drive or it is not wanted. The other calls then do nothing.
bool CDAudio_Init();
void CDAudio_Shutdown();

// The track number goes through the table of "cd remap". One that names no track stops the music.
void CDAudio_Play(int track, bool looping);

// Once a frame: follows "bgmvolume" and notices the end of a track.
void CDAudio_Update();
