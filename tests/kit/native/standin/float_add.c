/* Compiled with the kit's flags, this must fail: the kit has no hardware floating point. */
float tessel_float_add(float a, float b);
float tessel_float_add(float a, float b)
{
    return a + b;
}
