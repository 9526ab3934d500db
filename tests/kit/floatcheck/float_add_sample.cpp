// The check's own test: an object with one float addition, which the check must reject.
float FloatCheckSampleAdd(float a, float b)
{
    return a + b;
}
