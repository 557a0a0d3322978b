// Drahtolin in a web page: the main form of Unit1 on the web backend, its files the browser's
// downloads. main builds the form and returns; the page then calls the exported event
// functions (WebEvents.cpp).
#include "controls/Application.h"
#include "generator/DecimalSeparator.h"
#include "mainform/Unit1.h"
#include "platform/web/DownloadFileApi.h"
#include "web/WebBackend.h"
#include "web/WebEvents.h"

int main() {
  using namespace drahtolin;
  // For the page's whole life: the runtime stays when main returns.
  static web::TWebBackend backend;
  static TDownloadFileApi downloads;
  static TApplication Application(backend);
  Application.Title = "Drahtolin";
  Application.OnSettingsChange = [] { AdoptRegionalSettings(); };
  OutputFiles = &downloads;
  Application.CreateForm(Form1);
  web::ListenToPage(Application, backend);
  return Application.Run();
}
