// brxenc: the encoder's console front end.
//
// The program writes its banner, its usage text and the memory warning,
// whatever its command line holds, and always exits with status 0.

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
	std::printf("Brevix Audio Encoding Utility v0.9 prebeta (rev 135)\n");
	std::printf("Copyright (C) Brevix Audio Team. Freeware. All rights reserved.\n");
	std::printf("---------------------------------------------------------------\n");
	std::printf("\n");
	std::printf("Usage: brxenc.exe [switches] input.wav output.brx\n");
	std::printf("\n");
	std::printf("switches: -b <bitrate> (48,56,64,72,80,88,96, ..., 320 Kbps)\n");
	std::printf("          -w <anal_level> (Wavelet analysis level 0..9)\n");
	std::printf("\n");
	std::printf("\n");
	std::printf("Warning! Not enough memory to encode audio.");
	std::printf("\n");
	return 0;
}
