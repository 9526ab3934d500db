#!/usr/bin/env python3
"""The layering and determinism checks, run on scratch trees: each planted fault must be named."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1])
LAYERING = os.path.join(ROOT, "tools", "check_layering.py")
DETERMINISM = os.path.join(ROOT, "tools", "check_determinism.py")
failures = []


def run(script, files):
    with tempfile.TemporaryDirectory() as tree:
        for rel, text in files.items():
            path = os.path.join(tree, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, script, tree], capture_output=True, text=True)
        return done.returncode, done.stdout


def expect(name, script, files, code, *needles):
    rc, out = run(script, files)
    if rc != code or any(n not in out for n in needles):
        failures.append(f"{name}: exit {rc}, output:\n{out}")


CLEAN = {
    "platform/engine/Log.hpp": "#include <string>\n",
    "framework/core/MoxWorld.hpp": '#include "platform/engine/Log.hpp"\n',
    "framework/ui/ListView.hpp": '#include "framework/core/MoxWorld.hpp"\n',
    "net/wire/TCPSocket.cpp": '#include <asio.hpp>\n#include "kit/math/DFloat.hpp"\n#include "framework/ui/ListView.hpp"\n',
    "kit/math/DFloat.hpp": "// a float crosses only by bit copy\nstruct DFloat { unsigned u; };\nconst char* t = \"double\";\n",
    "kit/extend/Vector3.hpp": "struct Vector3 { float x, y, z; };\n",
}

expect("clean tree passes layering", LAYERING, CLEAN, 0)
expect("clean tree passes determinism", DETERMINISM, CLEAN, 0)
expect("core may not include ui", LAYERING,
       {**CLEAN, "framework/core/Bad.hpp": '#include "framework/ui/ListView.hpp"\n'}, 1,
       "framework/core/Bad.hpp:1: includes framework/ui/ListView.hpp")
expect("kit may not include net", LAYERING,
       {**CLEAN, "kit/io/Bad.cpp": '\n#include "net/wire/TCPSocket.hpp"\n'}, 1,
       "kit/io/Bad.cpp:2: includes net/wire/TCPSocket.hpp")
expect("platform includes no module", LAYERING,
       {**CLEAN, "platform/engine/Bad.cpp": '#include "framework/core/MoxWorld.hpp"\n'}, 1, "platform/engine/Bad.cpp:1")
expect("native kit includes no module", LAYERING,
       {**CLEAN, "kit/native/add.c": '#include "kit/math/DFloat.hpp"\n'}, 1, "kit/native/add.c:1")
expect("nothing includes legacy", LAYERING,
       {**CLEAN, "lobby/Bad.cpp": '#include "legacy/Curve.hpp"\n'}, 1, "lobby/Bad.cpp:1: includes legacy/Curve.hpp")
expect("asio only in net", LAYERING, {**CLEAN, "match/Bad.cpp": "#include <asio.hpp>\n"}, 1, "match/Bad.cpp:1")
expect("float in kit is refused", DETERMINISM, {**CLEAN, "kit/math/Bad.cpp": "float x = 1;\n"}, 1,
       "kit/math/Bad.cpp:1")
expect("double in match/sim is refused", DETERMINISM,
       {**CLEAN, "match/sim/Bad.hpp": "int a;\ndouble y;\n"}, 1, "match/sim/Bad.hpp:2")
expect("float in the shot chances is refused", DETERMINISM, {**CLEAN, "legacy/prd/Bad.cpp": "float x;\n"}, 1,
       "legacy/prd/Bad.cpp:1")
expect("a deterministic curve file is scanned", DETERMINISM,
       {**CLEAN, "legacy/curves/Vector3Curve.cpp": "int a;\nfloat x;\n"}, 1, "legacy/curves/Vector3Curve.cpp:2")
expect("the float forms of the curves are not scanned", DETERMINISM,
       {**CLEAN, "legacy/curves/Vector3CurveFloat.cpp": "float y;\n"}, 0)
expect("exempt header passes", DETERMINISM,
       {**CLEAN, "kit/math/Cross.hpp": "float f;\n", "tools/determinism-exempt.txt": "kit/math/Cross.hpp # bits\n"}, 0)
expect("SDL is used only in platform", LAYERING,
       {**CLEAN, "lobby/Bad.cpp": "#include <SDL.h>\n", "platform/render/Canvas.cpp": "#include <SDL.h>\n"}, 1,
       "lobby/Bad.cpp:1: includes SDL.h")
expect("SDL_ttf and SDL2/ paths are SDL too", LAYERING,
       {**CLEAN, "app/Bad.cpp": '#include "SDL_ttf.h"\n#include <SDL2/SDL_audio.h>\n'}, 1, "app/Bad.cpp:1", "app/Bad.cpp:2")
expect("stb is used only in platform", LAYERING, {**CLEAN, "bench/bad_bench.cpp": "#include <stb_image.h>\n"}, 1,
       "bench/bad_bench.cpp:1: includes stb_image.h")
expect("platform tests may use SDL", LAYERING, {**CLEAN, "tests/platform/window/W.cpp": "#include <SDL.h>\n"}, 0)
expect("other tests may not", LAYERING, {**CLEAN, "tests/lobby/W.cpp": "#include <stb/stb_image_write.h>\n"}, 1,
       "tests/lobby/W.cpp:1")

for f in failures:
    print("FAIL", f)
print(f"{19 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
