#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 the Vendrix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's Orca as it is, for a test's private session: the stock launcher refuses to start while
# any other Orca of the same user runs anywhere on the machine (a developer's, another test's), and
# would take the name that makes others refuse in turn. Run this way it minds its own session.
# Arguments are Orca's.
import sys
import types

launcher = "/usr/bin/orca"
with open(launcher, encoding="utf-8") as f:
    source = f.read()
module = types.ModuleType("orca_launcher")
module.__file__ = launcher
sys.argv = [launcher] + sys.argv[1:]
exec(compile(source, launcher, "exec"), module.__dict__)
module.otherOrcas = lambda: []
module.setProcessName = lambda name: None
sys.exit(module.main())
