// Standard error merged into standard output for the DOS test programs.
// DOS's shells cannot redirect handle 2, so a program whose standard
// error is to be checked calls merge_stderr_into_stdout() first: DOS
// function 46h makes handle 2 a duplicate of handle 1, which the test
// sends to a file. The two handles then share one file position, and the
// bytes of both streams land there in the order they were written.

#ifndef BREVIX_TESTS_DOS_MERGED_STDERR_H
#define BREVIX_TESTS_DOS_MERGED_STDERR_H

inline void merge_stderr_into_stdout()
{
	unsigned ax = 0x4600;
	unsigned bx = 1;
	unsigned cx = 2;
	asm volatile("int $0x21" : "+a"(ax), "+b"(bx), "+c"(cx) : : "cc", "memory");
}

#endif
