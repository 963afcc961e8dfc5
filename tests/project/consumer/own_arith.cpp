// The consumer's own arith library, whose target name the Brevix module
// must leave free.

int consumer_number()
{
	return 360;
}
