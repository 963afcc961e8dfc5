// badpow: takes a square, which pow supports, then the cube, which it
// does not, with standard error merged into standard output. The square
// is printed first; then the runtime's message follows, with its CR LF,
// and the program ends with status 255 instead of going on with a wrong
// power.

#include <cmath>
#include <cstdio>

#include "merged_stderr.h"

namespace {

// Hides a value from the optimiser, so that pow is called at run time.
double opaque(double x)
{
	asm volatile("" : "+m"(x));
	return x;
}

} // namespace

int main()
{
	merge_stderr_into_stdout();
	std::printf("1.5 squared is %.2f\n", std::pow(opaque(1.5), opaque(2.0)));
	std::printf("2 cubed is %.2f\n", std::pow(opaque(2.0), opaque(3.0)));
	return 0;
}
