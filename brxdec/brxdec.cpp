// brxdec: the decoder's console front end.
//
// The program writes its banner and its usage text, whatever its command
// line holds, and always exits with status 0.

#include <csignal>
#include <cstdio>

int main()
{
#ifdef SIGPIPE
	// A reader that has gone away must not turn the promised status 0
	// into death by signal; the failed write is simply ignored.
	std::signal(SIGPIPE, SIG_IGN);
#endif

	std::printf("\n---------------------------------------------------------------\n");
	std::printf("Brevix Audio Decoder v0.9\n");
	std::printf("Copyright (C) Brevix Audio Team. Freeware. All rights reserved.\n");
	std::printf("---------------------------------------------------------------\n");
	std::printf("\n");
	std::printf("Usage: brxdec.exe input.brx output.wav\n");
	std::printf("\n");
	return 0;
}
