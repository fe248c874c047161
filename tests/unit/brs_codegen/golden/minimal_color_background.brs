Sub Main()
    msgPort = CreateObject("roMessagePort")

    ' Resolution / refresh rate
    vm = CreateObject("roVideoMode")
    modeOk = vm.SetMode("1920x1080x60p")
    If modeOk <> true then
        Print "SetMode(1920x1080x60p) failed - falling back to auto"
        vm.SetMode("auto")
    End If

    cecInterface = CreateObject("roCecInterface")
    If Type(cecInterface) = "Invalid" Then Print "roCecInterface create failed - CEC display power unavailable, SetPowerSaveMode fallback still applies"
    vm.SetPowerSaveMode("hdmi 1", false)
    Sleep(1000)
    If Type(cecInterface) <> "Invalid" Then
        cecMsg = CreateObject("roByteArray")
        cecMsg.Push(&h40)
        cecMsg.Push(&h0D)
        cecInterface.SendRawMessage(cecMsg)
    End If

    ' Background (image)
    bgImgRect = CreateObject("roRectangle", 0, 0, 1920, 1080)
    bgImg = CreateObject("roImageWidget", bgImgRect)
    If Type(bgImg) <> "Invalid" then
        bgImg.Hide()
        bgImg.DisplayFile({ filename: "sd:/bg.png", mode: 3 })
        bgImg.Show()
    End If

    ' Background (HTML)
    bgHtmlRect = CreateObject("roRectangle", 0, 0, 1920, 1080)
    bgHtmlConfig = {
        url: ""
        javascript_enabled: true
        security_params: { websecurity: false }
    }
    bgHtml = CreateObject("roHtmlWidget", bgHtmlRect, bgHtmlConfig)
    If Type(bgHtml) <> "Invalid" then
        bgHtml.SetPort(msgPort)
        bgHtml.SetRectangle(bgHtmlRect)
        bgHtml.Hide()
    End If

    ' Overlay (HTML, always on top)
    overlayHtmlRect = CreateObject("roRectangle", 0, 0, 0, 0)
    overlayHtmlConfig = {
        url: ""
        javascript_enabled: true
        security_params: { websecurity: false }
    }
    overlayHtml = CreateObject("roHtmlWidget", overlayHtmlRect, overlayHtmlConfig)
    If Type(overlayHtml) <> "Invalid" then
        overlayHtml.SetPort(msgPort)
        overlayHtml.SetRectangle(overlayHtmlRect)
        overlayHtml.Hide()
    End If

    ' Live URL swap + discovery (HTTP REST API)
    apiServer = CreateObject("roHttpServer", { port: 9090 })
    If Type(apiServer) <> "Invalid" then
        apiServer.SetPort(msgPort)
        apiServerOk = apiServer.AddGetFromEvent({ url_path: "/api" })
        If apiServerOk <> true then
            Print "roHttpServer AddGetFromEvent(/api) failed on port 9090"
        End If
    End If

    While true
        msg = Wait(0, msgPort)
        If Type(msg) = "roHtmlWidgetEvent" then
            eventData = msg.GetData()
            If Type(eventData) = "roAssociativeArray" and Type(eventData.reason) = "roString" then
                If eventData.reason = "load-error" then
                    Print "html load-error: "; eventData.message
                End If
            End If
        Else If Type(msg) = "roHttpEvent" then
            apiParams = msg.GetRequestParams()
            apiApplied = []
            apiIgnored = []
            If Type(apiParams) = "roAssociativeArray" then
                If Type(apiParams["background"]) = "roString" and Type(bgHtml) <> "Invalid" then
                    If apiParams["background"] = "" then
                        If Type(bgImg) <> "Invalid" then bgImg.Hide()
                        bgHtml.Hide()
                        apiApplied.Push("background")
                    Else If Left(apiParams["background"], 7) = "http://" or Left(apiParams["background"], 8) = "https://" then
                        bgHtml.SetUrl(apiParams["background"])
                        If Type(bgImg) <> "Invalid" then bgImg.Hide()
                        bgHtml.Show()
                        apiApplied.Push("background")
                    Else If Left(apiParams["background"], 7) = "file://" then
                        If Type(bgImg) <> "Invalid" then
                            bgHtml.Hide()
                            bgImg.Show()
                            apiApplied.Push("background")
                        Else
                            apiIgnored.Push("background")
                        End If
                    Else
                        bgHtml.SetUrl("data:text/html,<body style=background:" + apiParams["background"] + "></body>")
                        If Type(bgImg) <> "Invalid" then bgImg.Hide()
                        bgHtml.Show()
                        apiApplied.Push("background")
                    End If
                Else If apiParams.DoesExist("background") then
                    apiIgnored.Push("background")
                End If
                If Type(apiParams["overlay"]) = "roString" and Type(overlayHtml) <> "Invalid" then
                    If apiParams["overlay"] = "" then
                        overlayHtml.Hide()
                        apiApplied.Push("overlay")
                    Else If Left(apiParams["overlay"], 7) = "http://" or Left(apiParams["overlay"], 8) = "https://" then
                        overlayHtml.SetUrl(apiParams["overlay"])
                        overlayHtml.Show()
                        apiApplied.Push("overlay")
                    Else If Left(apiParams["overlay"], 7) = "file://" then
                        apiIgnored.Push("overlay")
                    Else
                        apiIgnored.Push("overlay")
                    End If
                Else If apiParams.DoesExist("overlay") then
                    apiIgnored.Push("overlay")
                End If
                If Type(apiParams["background_show"]) = "roString" and Type(bgHtml) <> "Invalid" then
                    If apiParams["background_show"] = "true" then
                        If Type(bgImg) <> "Invalid" then bgImg.Show()
                        bgHtml.Hide()
                        apiApplied.Push("background_show")
                    Else If apiParams["background_show"] = "false" then
                        If Type(bgImg) <> "Invalid" then bgImg.Hide()
                        bgHtml.Hide()
                        apiApplied.Push("background_show")
                    Else
                        apiIgnored.Push("background_show")
                    End If
                Else If apiParams.DoesExist("background_show") then
                    apiIgnored.Push("background_show")
                End If
                If Type(apiParams["overlay_show"]) = "roString" and Type(overlayHtml) <> "Invalid" then
                    If apiParams["overlay_show"] = "true" then
                        apiIgnored.Push("overlay_show")
                    Else If apiParams["overlay_show"] = "false" then
                        overlayHtml.Hide()
                        apiApplied.Push("overlay_show")
                    Else
                        apiIgnored.Push("overlay_show")
                    End If
                Else If apiParams.DoesExist("overlay_show") then
                    apiIgnored.Push("overlay_show")
                End If
                If apiParams.DoesExist("display") then
                    If apiParams["display"] = "on" then
                        vm.SetPowerSaveMode("hdmi 1", false)
                        Sleep(1000)
                        If Type(cecInterface) <> "Invalid" Then
                            cecMsg = CreateObject("roByteArray")
                            cecMsg.Push(&h40)
                            cecMsg.Push(&h0D)
                            cecInterface.SendRawMessage(cecMsg)
                        End If
                        apiApplied.Push("display")
                    Else If apiParams["display"] = "off" then
                        If Type(cecInterface) <> "Invalid" Then
                            cecMsg = CreateObject("roByteArray")
                            cecMsg.Push(&h40)
                            cecMsg.Push(&h36)
                            cecInterface.SendRawMessage(cecMsg)
                        End If
                        Sleep(1000)
                        vm.SetPowerSaveMode("hdmi 1", true)
                        apiApplied.Push("display")
                    Else
                        apiIgnored.Push("display")
                    End If
                End If
                knownApiKeys = {}
                knownApiKeys["display"] = true
                knownApiKeys["background"] = true
                knownApiKeys["background_show"] = true
                knownApiKeys["overlay"] = true
                knownApiKeys["overlay_show"] = true
                For Each apiKey in apiParams
                    If Not knownApiKeys.DoesExist(apiKey) then apiIgnored.Push(apiKey)
                End For
            End If
            msg.SetResponseBodyString(FormatJson({ targets: ["background", "overlay", "display"], applied: apiApplied, ignored: apiIgnored }))
            msg.AddResponseHeader("Content-Type", "application/json")
            msg.SendResponse(200)
        End If
    End While
End Sub
