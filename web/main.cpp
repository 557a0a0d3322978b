// Drahtolin in a web page: the main form of Unit1 on the web backend. main builds the form
// and returns; the page then calls the exported event functions (WebEvents.cpp).
#include "controls/Application.h"
#include "mainform/Unit1.h"
#include "web/WebBackend.h"
#include "web/WebEvents.h"

int main() {
  using namespace drahtolin;
  // For the page's whole life: the runtime stays when main returns.
  static web::TWebBackend backend;
  static TApplication Application(backend);
  Application.Title = "Drahtolin";
  Application.CreateForm(Form1);
  web::ListenToPage(Application, backend);
  return Application.Run();
}
