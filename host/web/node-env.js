// Under Node: the process's environment reaches getenv, as it does for a native program.
if (typeof process === 'object' && process.env) {
  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    for (var key in process.env) ENV[key] = process.env[key];
  });
}
