// After the runtime of web_FormBehaviour: the suite's main sleeps (Asyncify) while it waits for
// the page's events, and ccall would hold every event's call until main wakes again. No event
// of the suite sleeps (its boxes and save dialogs answer at once, through the backend's
// seams), so each exported function is called straight.
Module.ccall = function (name, returnType, argTypes, args) {
  return Promise.resolve(Module['_' + name].apply(null, args));
};
