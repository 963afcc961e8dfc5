// oldcpu: takes the path that a DOS program takes on a processor before
// the 386, which no emulator here offers: it calls the start-up code's
// refusal routine, which must write its one line and end the program with
// status 1 instead of returning.

extern "C" [[noreturn]] void dos_refuse_cpu();

int main()
{
	dos_refuse_cpu();
}
