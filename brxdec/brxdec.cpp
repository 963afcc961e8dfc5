// brxdec: the decoder's console front end.
//
// The program writes its banner and its usage text, whatever its command
// line holds, and always exits with status 0.

#include <csignal>
#include <cstdio>

int main()
{
	// A reader that has gone away, or a file-size limit that the output
	// passes, must not turn the promised status 0 into death by signal;
	// the failed write is simply ignored, like any other output error.
#ifdef SIGPIPE
	std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
	std::signal(SIGXFSZ, SIG_IGN);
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
